// The Ogg/Vorbis decoder of the web backend (Debian's libstb-dev ships it as source): compiled
// once, here.
#include <stb_vorbis.h>
