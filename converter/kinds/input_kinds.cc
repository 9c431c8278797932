#include "input_kinds.h"

namespace glyphcast {
namespace {

// A picture's code list keeps no extension of the picture's: it is a text file.
constexpr InputKindInfo kInputKinds[] = {
    {"drawing", "NAMEConv.EXT", "a text drawing: a blank an empty cell, '*' a set cell", "drawing"},
    {"png", "NAMEConv.txt", "PNG picture: a pixel a cell, set where darker than --threshold",
     "PNG"},
    {"gif", "NAMEConv.txt",
     "GIF picture: its first frame as a PNG's pixels; every frame in the C header kinds", "GIF"},
    {"pgm", "NAMEConv.txt", "netpbm grey picture (P2, P5)", "PGM"},
    {"ppm", "NAMEConv.txt", "netpbm colour picture (P3, P6)", "PPM"},
    {"pbm", "NAMEConv.txt", "netpbm bitmap (P1, P4)", "PBM"},
    {"xbm", "NAMEConv.txt", "X bitmap", "X bitmap"},
};

}  // namespace

std::span<const InputKindInfo> InputKinds() { return kInputKinds; }

}  // namespace glyphcast
