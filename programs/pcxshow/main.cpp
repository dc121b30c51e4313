// pcxshow: shows "kavdemo.pcx" with its rolling, masked band until a key is
// pressed; the key's character code is the exit status.
#include "picture_show_main.h"

int main() { return pictureShowMain(); }
