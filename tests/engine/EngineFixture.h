// Puts the engine's program-wide values into a known state before each
// test and waits for any search worker a test started before the next one.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include "engine/Engine.h"
#include "settings/Settings.h"

// Waits until no search worker runs; false after timeoutMs.
inline bool WaitForSearch(DWORD timeoutMs = 20000)
{
    const DWORD start = GetTickCount();
    while (searchRunning.load(std::memory_order_acquire)) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(1);
    }
    return true;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WaitForSearch());
        fruitsBadge.store(0);
        classicMode = 1;
        optionsChanged = 0;
        gameBoard.clear();
        engineBoard.clear();
        lastSearchBoard.clear();
        roundStatus.Empty();
        lastSearchStatus.Empty();
        movePoints[0].store(NO_POINT);
        movePoints[1].store(NO_POINT);
        lastCandidate.store(NO_CANDIDATE);
        candidatePending.store(0);
        // Long enough ago for every waiting rule to be due.
        lastMoveTick.store(GetTickCount() - 60000);
        gameOverSeenTick = GetTickCount() - 60000;
        runDepth = -1;
    }

    void TearDown() override
    {
        EXPECT_TRUE(WaitForSearch()) << "a search worker did not end";
        fruitsBadge.store(0);
        classicMode = 1;
        optionsChanged = 0;
    }

    Engine engine;
};
