// The assistant program's one application object.  Built before the entry
// point runs; the framework's WinMain calls its InitInstance.
#include "app/BaseTemplateApp.h"

CBaseTemplateApp theApp;
