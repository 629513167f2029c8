// The program itself: start-up (display mode, options, colour scheme, mouse, title screen,
// shared state) and then the main menu loop, inside which the program ends.
#pragma once

// The whole program: start-up, then the main menu loop.
void RunProgram();
// Start-up: reads the options from the command tail, sets the text mode and colour scheme,
// resets the mouse, paints the title screen and gives the shared variables their start
// values. Ends the program after printing the help page when the tail holds "?".
void StartUp();
// Resets the mouse driver; MousePresent becomes 1 when it answers and was not switched off
// (999), else 0; with a mouse, sets the pointer's look and keeps it on the screen's rows.
void SetUpMouse();
// Puts every program-wide variable of every module back to its state before start-up, for
// a new run (the tests make one for each machine). A module with state of its own adds its
// reset here.
void ResetProgramState();
// The main menu at the left of the screen, the screens it runs, and the exit question;
// the program ends in here.
void MainMenu();
