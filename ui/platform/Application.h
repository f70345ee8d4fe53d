// The application object: starts the toolkit, owns the windows, runs the
// message loop, and shows message boxes and exceptions.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Events.h"
#include "Form.h"

namespace nelkor::platform {

enum class TMessageIcon { None, Warning, Stop };

class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit (once; a running one is used as it is) with the
    // program's icon, the resource MAINICON, for every window. A toolkit
    // started here takes its own options out of argc and argv, which must
    // outlive Run; the rest are Parameters. With no display to open windows
    // on, the program ends here with one line on standard error and exit
    // status 1.
    void Initialize(int& argc, char** argv);
    // The program's own arguments, without its name, as given.
    const std::vector<std::string>& Parameters() const { return parameters_; }

    // The taskbar name and the caption of the application's message boxes.
    // Not appended to window captions.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // Creates a window owned by the application; the first one created is
    // the main window, whose close ends the message loop.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>(this);
        reference = form.get();
        if (!mainForm_) mainForm_ = form.get();
        forgetForms_.push_back([&reference] { reference = nullptr; });
        forms_.push_back(std::move(form));
    }

    // Shows the main window and runs the message loop until the main window
    // closes (at once without one); then destroys the windows, and the
    // toolkit if Initialize started it.
    void Run();
    void Terminate();

    // A modal box with one OK button over the active window; returns when
    // the user closes it.
    void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon);
    // A modal box with the buttons Yes and No over the active window; true
    // for Yes, false for No or the box closed.
    bool Ask(const std::string& text, const std::string& caption);
    // Answers the command line (--help, a usage error) where its user sees
    // it: on standard output, or standard error with an icon, on a host
    // where the program has a terminal; in a box with the title as caption
    // for the Windows program, which has none. Needs no Initialize.
    void Tell(const std::string& text, TMessageIcon icon);
    // The exception display: the message and ".", the title as caption, the
    // stop icon; on standard error when the toolkit could not start.
    void ShowException(const std::exception& error);

    // Called by a window that has just closed.
    void FormClosed(const TForm& form);

    // The toolkit's side of the application, defined by the backend.
    class Impl;

private:
    // Destroys the windows, after clearing the references CreateForm filled.
    void DestroyForms();

    std::string title_;
    std::vector<std::string> parameters_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<std::function<void()>> forgetForms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication Application;

}  // namespace nelkor::platform
