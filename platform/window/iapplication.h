#pragma once

// The application: one per process, made before the first window.

#include <functional>
#include <memory>

class IApplicationPrivate;

class IApplication {
  public:
    // Sets up the window system (and LC_NUMERIC back to "C", so "%.2f" keeps
    // its decimal point).
    IApplication(int& argc, char** argv);
    ~IApplication();
    static IApplication& current();
    // Runs the message loop until the main window closes.
    void run();
    // Processes what is pending (for tests and long operations).
    void processEvents();
    // A short beep: the window system's own sound, which has no pitch or
    // length of its own choosing.
    static void beep(int frequency, int milliseconds);
    // Hears every beep with the pitch and length asked for (tests; an empty
    // function stops listening).
    static void setBeepListener(std::function<void(int frequency, int milliseconds)> listener);

  private:
    std::unique_ptr<IApplicationPrivate> d_;
};
