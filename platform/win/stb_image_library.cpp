// The code of stb's image reader, for builds without Debian's library of it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
