#pragma once

// Where no session bus is there, the D-Bus library would start one of its own for the display
// at the first question (autolaunch), and leave that daemon behind for good. Called before Qt
// asks anything of the bus: then the program asks only a bus that is there, and goes without
// one otherwise. Nothing to do where no such autolaunch exists.
void askOnlyAnExistingSessionBus();
