// A skinned dialog on the main window's template and skin, with its buttons
// at the main dialog's pixel places, that runs a test body inside its own
// modal loop (from a timer, once it is set up and painted) and then closes.
// Also: screen and bitmap pixels, top row first, for comparing what was
// drawn with the skin's pictures.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "resources/ids_main.h"
#include "tests/toolkit/TestPictures.h"
#include "skin/SkinDialog.h"

namespace skintest {

// Pixels of a picture, top row first, as COLORREF.
using Pixels = testimg::Picture;

// The screen's pixels of a rectangle in screen coordinates.
Pixels CaptureScreen(const RECT& r);
// A bitmap resource of the program.
Pixels LoadResourcePixels(UINT id);
// A window's client area as it shows on the screen.
Pixels CaptureClient(HWND hwnd);
// Dispatches messages for a while, so that paints and the X server catch up.
void Settle(DWORD ms = 80);

class CSkinTestDlg : public CSkinDialog {
public:
    // Where the main dialog puts the four buttons.
    static constexpr int BUTTON_WIDTH = 104;
    static constexpr int BUTTON_HEIGHT = 32;

    explicit CSkinTestDlg(std::function<void(CSkinTestDlg&)> body);

    BOOL OnInitDialog() override;

    CBitmapBtn& Button(int id);
    int Expanded() const { return m_expanded; }
    // The pane font's description; false before the first paint.
    bool GetPaneFont(LOGFONTA& font) const
    {
        return m_pFont && m_pFont->GetObject(sizeof(font), &font) != 0;
    }
    // What the expand/collapse command does to the skin's state and the
    // window (the button moves aside): the offset, the flag, the bottom edge.
    void Collapse(bool collapse);

protected:
    void OnTimer(UINT_PTR nIDEvent);

private:
    std::function<void(CSkinTestDlg&)> m_body;

    DECLARE_MESSAGE_MAP()
};

// Runs body inside a skinned dialog; fails the test when the dialog does
// not open.
void RunInSkinDialog(std::function<void(CSkinTestDlg&)> body);

}  // namespace skintest
