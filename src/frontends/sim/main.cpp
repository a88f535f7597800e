#include <cstdio>
int main() { std::puts("sumvale-sim: not built yet"); return 0; }
