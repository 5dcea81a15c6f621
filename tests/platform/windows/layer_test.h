// SPDX-License-Identifier: MIT
// The window layer tests' fixture: the scripted backend, a trace recorder and templates registered per test.
#pragma once

#include "platform/windows/afxwin.h"
#include "platform/windows/dialog_template.h"
#include "res/resource.h"
#include "tests/support/device_screen.h"
#include "tests/support/scripted_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wtest {

// Installs a fresh backend and a trace recorder; leaves no timers, hooks or windows behind. When the steps run
// out the run is terminated.
class LayerTest : public ::testing::Test {
protected:
    testsupport::ScriptedBackend backend { testsupport::ScriptedBackend::Kind::Terminate };
    std::vector<std::string> trace;

    void SetUp() override
    {
        platform::SetTraceSink([this](std::string_view line) { trace.emplace_back(line); });
    }
    void TearDown() override
    {
        platform::SetTraceSink(nullptr);
        platform::SetTimerFailureHook(nullptr);
        for (UINT id : m_templates)
            platform::UnregisterDialogTemplate(id);
        platform::RunPendingWork();
    }

    // Registers a template for this test only.
    void AddTemplate(const platform::DialogTemplate& t)
    {
        platform::RegisterDialogTemplate(t);
        m_templates.push_back(t.id);
    }

    static COLORREF ScreenAt(int x, int y) { return testsupport::ScreenAt(x, y); }

private:
    std::vector<UINT> m_templates;
};

}
