// Menus: a menu handle that the object destroys with itself.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/Gdi.h"

class CWnd;

class CMenu : public CObject {
public:
    CMenu() = default;
    // Destroys the menu it holds (with its pop-ups), unless it is a
    // pop-up handed out by GetSubMenu, which lives as long as its menu.
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    // Loads a menu resource of the program (AfxGetResourceHandle()); a
    // menu held before is destroyed.  FALSE when the resource is missing;
    // the object then holds nothing.
    BOOL LoadMenu(UINT nIDResource);
    // Takes ownership of hMenu; a different menu held before is destroyed.
    BOOL Attach(HMENU hMenu);
    // Gives up ownership and returns the handle.
    HMENU Detach();
    // Destroys the menu held (if owned) and forgets it; FALSE when nothing
    // was held.
    BOOL DestroyMenu();

    // The pop-up opened by item nPos, or null when that item opens none.
    // The object returned belongs to this one and is valid while this one
    // holds the same menu.
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuItemCount() const;
    // The command id of item nPos; 0 for a separator, -1 for a pop-up.
    UINT GetMenuItemID(int nPos) const;

    // Shows the menu as a shortcut menu at (x, y) (screen coordinates)
    // and returns when it closes; the chosen item's command goes to pWnd
    // as WM_COMMAND.  nFlags are the TPM_ flags.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    bool m_owned = false;
    mutable std::vector<std::unique_ptr<CMenu>> m_subMenus;   // wrappers of pop-ups, not owning
};
