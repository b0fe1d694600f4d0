// The game stand-in in its own process beside the dialog under test, placed
// right of the main dialog so that nothing covers the game.
#pragma once

#include <string>

#include "AppHarness.h"
#include "SimProcess.h"

namespace apptest {

class LiveSim : public simtest::RunningSim {
public:
    // Starts the stand-in; the record is named after the running test (and
    // the tag, for a second stand-in beside the first).
    bool Launch(const std::string& args, const std::string& tag = "")
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string("app_") + info->test_suite_name() + "_" + info->name() + tag + ".jsonl";
        if (!Start("--x 300 --y 20 " + args, name))
            return false;
        hwnd_ = Window();   // Stop() closes it instead of waiting for the process
        return hwnd_ != nullptr;
    }
    // The stand-in's top-level window, once its record names it.
    HWND Window()
    {
        const std::string start = WaitFor("start", 1, 10000);
        return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(simtest::Field(start, "hwnd").c_str(), nullptr, 10)));
    }
    size_t Count(const std::string& event) { return simtest::Events(Lines(), event).size(); }
};

// Waits (pumping) until the dialog monitors the game.
inline bool WaitMonitoring(MainDialogProbe& probe, DWORD ms = 10000)
{
    return WaitUntil([&] { return probe.Screen().IsLocated() && probe.Pane(PANE_STATUS) == "Monitoring game..."; }, ms);
}

// Starts the stand-in, waits until the dialog monitors it and starts auto play.
inline bool LaunchAndAutoPlay(LiveSim& sim, MainDialogProbe& probe, const std::string& args)
{
    if (!sim.Launch(args) || !WaitMonitoring(probe))
        return false;
    probe.AutoPlay();
    return autoPlayOn == 1;
}

}  // namespace apptest
