// A small window that lists the disks of the file open in the main window
// (its drives, volumes, MMB slots or zip members, each named as a path names
// it, with its format and title) and shows the one chosen there. The box
// above the list narrows it to the disks whose name or title holds what is
// typed, case aside, so that one of an MMB's hundreds of slots is found by
// its title.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/DiskLines.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/ListBox.h"

namespace nelkor {

class TDriveForm : public platform::TForm {
public:
    platform::TEdit SearchEdit;
    platform::TListBox DriveList;
    platform::TButton ShowButton;

    explicit TDriveForm(platform::TObject* owner);

    // Lists the disks of choices, the line of the disk at chosen selected,
    // and shows the window captioned with the file's name.
    void Offer(const std::string& fileName, const DiskLines& choices, std::size_t chosen);
    // A disk chosen by its place in the choices offered.
    std::function<void(std::size_t chosen)> OnChoose;

    // The line the list shows for a disk: its names, format and title.
    static std::string LineOf(const DiskLine& disk);

private:
    void Fill();
    void Choose();

    std::vector<DiskLine> disks_;
    std::size_t chosen_ = 0;
    std::vector<std::size_t> shown_;  // the places in disks_ of the lines on show
};

}  // namespace nelkor
