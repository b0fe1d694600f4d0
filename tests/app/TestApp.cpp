// The application object of the test program: the dialog's commands that
// go to the application (Exit) find it; its InitInstance is never run here.
#include "app/BaseTemplateApp.h"

CBaseTemplateApp theApp;
