#pragma once

namespace glyphcast {

/// The processor that runs the calling thread now; -1 where the platform does not tell.
int CurrentProcessor();

/// Moves the calling thread off `processor` for the rest of its life, onto any other processor
/// it may run on; nothing where it may run on that one only, or `processor` is -1.
///
/// A thread that works beside the one that started it calls this first. Linux starts a new thread
/// on the processor of the thread that starts it (measured on Linux 7.3 with 15 processors, in
/// every run) and runs it there only while that thread waits: the two then take turns on one
/// processor while the others stand idle, until the scheduler spreads them some milliseconds
/// later. In a durable batch of a font of 256 glyphs (17 ms), the thread read every glyph
/// before the first output was written, 1.6 ms later than it could have been.
void AvoidProcessor(int processor);

}  // namespace glyphcast
