// The maker's support library: five free functions that the main dialog's
// menu commands call. None returns a result and the program relies on
// nothing they change.
//
//   RequestAFeature, ReferAVarnok, HelpFile, Forum: open the maker's page
//     for that (support/Links.h) in the default browser, through
//     gShellExecute (toolkit/ShellCalls.h).
//   BugReport: a modal window of class BUG_REPORT_CLASS titled
//     BUG_REPORT_TITLE, open for as long as the call runs (the play loop
//     looks for it and pauses meanwhile). The user writes what went wrong;
//     "Save" writes the text, the tag and the program's version into a text
//     file and a capture of the game window (when one was given and still
//     exists) into a BMP beside it, and shows where they went. Nothing is
//     sent anywhere. The files go into BugReportFolder()
//     (support/BugReportWindow.h), in the user's temporary folder.
#pragma once

#include <windows.h>

// The bug-report window's class and title.
inline constexpr char BUG_REPORT_CLASS[] = "libBRDlg";
inline constexpr char BUG_REPORT_TITLE[] = "Send Bug Report";

void RequestAFeature();
void ReferAVarnok();
void HelpFile();
void Forum();
// tag: where the report was asked for (written into the report; may be
// null); gameWnd: the game window to capture, or null.
void BugReport(char* tag, HWND gameWnd);
