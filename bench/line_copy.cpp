// The floor a converting process is measured against: a getline loop that
// copies a file line by line, with no decoding, parsing or storing. Run as
// its own process so that its wall time and peak memory compare with
// `melox-cli convert` on the same file.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: melox_line_copy IN OUT\n");
        return 64;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ofstream out(argv[2], std::ios::binary);
    if (!in || !out) return 1;
    std::string line;
    while (std::getline(in, line)) {
        out << line << '\n';
    }
    return out ? 0 : 1;
}
