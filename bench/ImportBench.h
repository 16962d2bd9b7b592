#pragma once
// Tools > Import of a folder web's navigation structure through the real
// main window, with automatic refresh on: from the moment the folder chooser
// is answered until a key sent through the X server at the command's return
// has been taken (beside it: until the preview pane has loaded the imported
// menu), for webs of 1,000 and 10,000 pages, and how many times the menu
// preview was built during each import.
#include <functional>
#include <string>

namespace ImportBench {

// Registers the figures "window_import/1000" and "window_import/10000".
// Call before the main window is made: the preview pane's browser view is
// wrapped, from then on, so that its loads of the menu preview are counted.
// useWindow is called before each figure: it makes the main window when
// there is none, and learns that the project open in it is about to be
// replaced by an imported one.
void Register(int repetitions, void (*useWindow)());

// Prints the table of the import figures from the samples of all rounds:
// median(name, cpu) and text(name, cpu) ("median (min-max)") give them.
void PrintTable(const std::function<double(const std::string&, bool)>& median,
                const std::function<std::string(const std::string&, bool)>& text);

} // namespace ImportBench
