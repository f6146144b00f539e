// A bridge from the shell to the engine, for the interoperability test only;
// never installed (the program itself reads no command line).
//
//   vantrel_message_tool encrypt METHOD PASSWORD < text > message
//   vantrel_message_tool decrypt METHOD PASSWORD < message > text
//
// The text is read and written as its exact bytes. decrypt fails (status 1)
// on text that is not a message and on a bad padding byte, saying why.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/message_cipher.h"

namespace {

bool ParseMethod(std::string_view name, vantrel::KeyDerivationMethod& method) {
    if (name == "Simple") method = vantrel::KeyDerivationMethod::Simple;
    else if (name == "PBKDF1") method = vantrel::KeyDerivationMethod::PBKDF1;
    else if (name == "PBKDF2") method = vantrel::KeyDerivationMethod::PBKDF2;
    else return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vantrel::KeyDerivationMethod method{};
    const std::string_view command = argc == 4 ? argv[1] : "";
    if ((command != "encrypt" && command != "decrypt") || !ParseMethod(argv[2], method)) {
        std::fputs("usage: vantrel_message_tool encrypt|decrypt Simple|PBKDF1|PBKDF2 PASSWORD\n", stderr);
        return 2;
    }
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    if (command == "encrypt") {
        const vantrel::EncryptResult sealed = vantrel::EncryptMessage(input, argv[3], method);
        if (sealed.failure) {
            std::cerr << sealed.failure->text << '\n';
            return 1;
        }
        std::cout << sealed.messageBase64 << '\n';
        return 0;
    }
    const vantrel::DecryptResult opened = vantrel::DecryptMessage(input, argv[3], method);
    if (opened.failure) {
        std::cerr << opened.failure->text << '\n';
        return 1;
    }
    std::cout << opened.plaintext;
    if (!opened.padByteValid) {
        std::cerr << "Invalid padding byte\n";
        return 1;
    }
    return 0;
}
