// Placeholder until the browser entry point arrives.
int main() {
    return 0;
}
