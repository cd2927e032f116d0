#include <cstdio>

// Placeholder until the real entry point (desktop window, script console, demo) arrives.
int main() {
    std::puts("hillhold: no game yet");
    return 0;
}
