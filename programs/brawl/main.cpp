#include "brawl.h"

int main() { brawlMain(); }
