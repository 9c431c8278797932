#include <iostream>

#include "convert_tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return glyphcast::RunConvertTool({argv + 1, argv + argc}, std::cout, std::cerr);
}
