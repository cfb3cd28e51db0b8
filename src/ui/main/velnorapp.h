#pragma once
// The desktop program's start and end: the single-instance marker, the
// localization module, the main window (which runs the configuration's
// start-up steps), the activity chooser, the message loop, and the shutdown
// in reverse order. main() only calls runVelnor().

int runVelnor(int argc, char **argv);
