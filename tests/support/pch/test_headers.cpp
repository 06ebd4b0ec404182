// Anchor of the test suites' shared precompiled header: the program is never
// run, it exists so the header is compiled once, with the suites' own flags.
int main() { return 0; }
