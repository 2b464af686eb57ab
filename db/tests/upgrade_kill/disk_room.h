// The full disk of the preloaded library (disk_room.cpp), for the kill switch's trace.
#pragma once

// How much the files of the limited folder have grown since the program began [bytes]; 0 without one.
long long diskGrowth();
