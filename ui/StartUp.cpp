#include "StartUp.h"

#include <exception>
#include <iostream>

#include "TMainForm.h"
#include "platform/Application.h"

namespace nelkor {

int StartUp(int& argc, char** argv) {
    using platform::Application;
    int exitCode = 0;
    try {
        Application.Initialize(argc, argv);
        const std::vector<std::string>& images = Application.Parameters();
        if (images.size() > 1) {
            std::cerr << "usage: nelkor-disk-investigator [IMAGE]\n";
            exitCode = 2;
        } else {
            Application.SetTitle("Nelkor disk investigator");
            Application.CreateForm(MainForm);
            if (!images.empty()) platform::RunHandler([&] { MainForm->OpenImageFile(images.front()); });
        }
        Application.Run();  // with no window created, it only ends the toolkit
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
    return exitCode;
}

}  // namespace nelkor
