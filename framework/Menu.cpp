/*
 * Wraps an HMENU and tracks whether the object owns it. LoadMenu and Attach make the object the
 * owner, while Detach and DestroyMenu give the handle up. The destructor destroys only an owned
 * menu. GetSubMenu creates a non-owning wrapper for each pop-up on first request and caches it in
 * m_subMenus. Detach clears that cache, so the pointers it handed out die with the next Detach or
 * DestroyMenu.
 */
#include "framework/Menu.h"

#include "framework/Wnd.h"

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    HMENU loaded = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    if (!loaded) {
        // A menu held before is destroyed even when loading fails, so the object ends up holding
        // nothing.
        DestroyMenu();
        return FALSE;
    }
    return Attach(loaded);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu)
        return FALSE;
    // Re-attaching the handle already held must not destroy it first; a different handle held
    // before is destroyed (if owned) before being replaced.
    if (m_hMenu != hMenu)
        DestroyMenu();
    m_hMenu = hMenu;
    m_owned = true;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    m_owned = false;
    m_subMenus.clear();
    return h;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Read before Detach, which clears m_owned. A pop-up wrapper from GetSubMenu is never owned,
    // so its handle is only forgotten, not destroyed.
    bool owned = m_owned;
    HMENU h = Detach();
    return owned ? ::DestroyMenu(h) : TRUE;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    HMENU popup = m_hMenu ? ::GetSubMenu(m_hMenu, nPos) : nullptr;
    if (!popup)
        return nullptr;
    for (const auto& sub : m_subMenus)
        if (sub->m_hMenu == popup)
            return sub.get();
    m_subMenus.push_back(std::make_unique<CMenu>());
    m_subMenus.back()->m_hMenu = popup;   // not owned: it goes with this menu
    return m_subMenus.back().get();
}

int CMenu::GetMenuItemCount() const
{
    return m_hMenu ? ::GetMenuItemCount(m_hMenu) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return m_hMenu ? ::GetMenuItemID(m_hMenu, nPos) : (UINT)-1;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    if (!m_hMenu)
        return FALSE;
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
