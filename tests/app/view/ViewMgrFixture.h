// ViewMgrFixture: a view manager over a folder manager of its own, without a display: panes of fake windows
// (given to the manager by the test), the status bar and ribbon recorded, message boxes kept in shown_, and a
// test folder of its own for the files.
#pragma once

#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectFile.h"
#include "app/folder/CDicomFileBase.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/FileId.h"
#include "app/ui/CBarMgr.h"
#include "app/view/CViewMgr.h"

#include "LeftPane.h"
#include "MessageBoxTest.h"
#include "RecordingFrameBars.h"
#include "RightPane.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

class ViewMgrFixture : public MessageBoxTest {
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        UI::CBarMgr::SetFrameBars(&bars_);
    }
    void TearDown() override
    {
        UI::CBarMgr::SetFrameBars(nullptr);
        MessageBoxTest::TearDown();
    }

    // Both panes, as the main frame creates them.
    void CreatePanes()
    {
        manager_.CreateFilePane(&left_);
        manager_.CreateImagePane(&right_);
    }

    // Opens the folder and selects the named file in it; with no name, the first DICOMDIR record's file.
    HRESULT Open(const std::filesystem::path& folder, const char* file = "")
    {
        Command::CCmdOpenFolder open;
        open.folder = folder.c_str();
        open.file = file;
        return manager_.ExecuteCommand(&open);
    }

    HRESULT Select(int id)
    {
        Command::CCmdSelectFile select;
        select.fileId = id;
        return manager_.ExecuteCommand(&select);
    }

    // The id of the listed file of that name.
    int IdOf(const std::string& name)
    {
        std::vector<FolderManagement::CDicomFileBase*> files;
        folders_.GetFiles(files);
        for (FolderManagement::CDicomFileBase* file : files) {
            if (file->GetName() == name)
                return file->GetId();
        }
        ADD_FAILURE() << name << " is not listed";
        return FolderManagement::kNoFileId;
    }

    // The name of the current file; empty when there is none.
    std::string CurrentName() const
    {
        const FolderManagement::CDicomFileBase* file = folders_.GetCurrentFile();
        return file ? file->GetName() : std::string();
    }

    TestFolder folder_{"view-mgr"};
    RecordingFrameBars bars_;
    // The panes outlive the view manager, whose cores let their windows go when they are deleted.
    LeftPane left_;
    RightPane right_;
    FolderManagement::CDicomFolderMgr folders_;
    CViewMgr manager_{&folders_};
};

}  // namespace TestSupport
