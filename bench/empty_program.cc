// The floor for a program run: starting and ending a C++ program that does
// nothing. What KORVAN's "/COMPILE" costs beyond this is KORVAN's own.
int main() { return 0; }
