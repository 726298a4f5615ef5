// What a real sound output played, read back from the file its device was made to write instead
// of a speaker.
#pragma once

#include <string>

namespace played_output {

// Plays a square wave once through the sound device installed at each of the centre, the right
// and the left, shutting the manager down after each, which closes the output; and checks that
// the file at `path`, 16-bit stereo frames, holds it at the mixer's full level in the channels
// that pan gives it and silence in the other.
void CheckEachPan(const std::string& path);

}  // namespace played_output
