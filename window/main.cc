#include "window_app.h"

int main(int argc, char** argv) { return glyphcast::RunWindowApp(argc, argv); }
