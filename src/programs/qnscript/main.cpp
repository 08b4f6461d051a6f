// qnscript: the editor.
#include "editor/ui/editor_startup.h"

int main(int argc, char** argv) { return quarn::RunEditor(argc, argv); }
