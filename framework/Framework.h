// The whole application framework.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "framework/DateTime.h"
#include "framework/FileDialog.h"
#include "framework/Menu.h"
