// Every program of the suite, with its jobs for the main menu.
