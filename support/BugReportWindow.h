// The bug-report window's controls, for whoever drives the window from
// outside (the tests): the description, the field that shows where the
// report went, and the two buttons.
#pragma once

enum BugReportControl : int {
    BUG_REPORT_DESCRIPTION = 100,   // multi-line edit
    BUG_REPORT_SAVED_TO = 101,      // read-only edit: the saved files, or why not
    BUG_REPORT_SAVE = 102,          // button
    BUG_REPORT_CLOSE = 103,         // button
};

// The folder the reports go to: "Korrindel bug reports" in the user's
// temporary folder, with a trailing backslash.
const char* BugReportFolder();
