// SPDX-License-Identifier: MIT
// CGameApp: the application object, which runs the game screen once and then ends the program.
#pragma once

#include "platform/windows/app.h"
#include "store/data_files.h"

class CGameApp : public CWinApp {
public:
    CGameApp();
    ~CGameApp() override;

    BOOL InitInstance() override;
    // Leaving is the game screen's own exit, whose OK saves an unfinished game.
    UINT GetCloseCommand() const override;
    // Return and Escape are never the game screen's OK and cancel (an Escape would end the game without saving
    // it); they reach it as keys.
    BOOL MainWindowTakesReturnAndEscape() const override;

    // The display is gone and the windows with it: an unfinished game is saved as leaving saves it.
    void SaveWithoutTheWindows();

    // Before AfxWinMain: where the data files live (an installed build keeps them in the user's folder).
    void KeepDataIn(datafiles::Place place) { m_dataPlace = place; }

private:
    datafiles::Place m_dataPlace = datafiles::Place::BesideProgram;
};

extern CGameApp theApp;
