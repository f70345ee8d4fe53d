#include "StartUp.h"

#include <exception>

#include "TMainForm.h"
#include "platform/Application.h"

namespace nelkor {

int StartUp() {
    using platform::Application;
    try {
        Application.Initialize();
        Application.SetTitle("Nelkor disk investigator");
        Application.CreateForm(MainForm);
        Application.Run();
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
    return 0;
}

}  // namespace nelkor
