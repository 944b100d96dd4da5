// The floor of a program's start: nothing but main, built into programs with the shared libraries and
// link flags of velt-control and of the launcher, so that the loader, the libraries' own start and the
// kernel's exec and exit are all that a run of it costs.
int main() { return 0; }
