#include "engine/Board.h"

// m_x and m_y are left for the cell's maker to set; they start at zero here
// so that an unfilled cell never holds garbage.
crystals::crystals()
    : m_locked(0), m_spare(0), m_marked(0), m_bonus(0), m_colour(COLOUR_NONE), m_x(0), m_y(0)
{
}

crystals::crystals(const crystals& other)
    : m_locked(other.m_locked),
      m_spare(other.m_spare),
      m_marked(other.m_marked),
      m_bonus(other.m_bonus),
      m_colour(other.m_colour),
      m_x(other.m_x),
      m_y(other.m_y)
{
}

crystals& crystals::operator=(const crystals& other)
{
    m_locked = other.m_locked;
    m_spare = other.m_spare;
    m_marked = other.m_marked;
    m_bonus = other.m_bonus;
    m_colour = other.m_colour;
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}

crystals::~crystals()
{
}

bool BoardsDiffer(const Board& a, const Board& b)
{
    if (a.size() != b.size())
        return true;
    if (a.empty())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].m_colour != b[i].m_colour || a[i].m_bonus != b[i].m_bonus)
            return true;
    }
    return false;
}

void CopyBoard(const Board& source, Board& destination)
{
    // Keeps the destination's storage when it is large enough; copying a
    // board onto itself leaves it as it is.
    destination = source;
}

bool IsVisited(const std::vector<int>& visited, int index)
{
    for (size_t i = 0; i < visited.size(); ++i) {
        if (visited[i] == index)
            return true;
    }
    return false;
}
