// A bridge from the shell and from Python to the engine, for the tests only;
// never installed (the program itself reads no command line).
//
//   vantrel_message_tool encrypt METHOD PASSWORD < text > message
//   vantrel_message_tool decrypt METHOD PASSWORD < message > text
//   vantrel_message_tool batch < requests > answers
//
// encrypt and decrypt read and write the text as its exact bytes; decrypt
// fails (status 1) on text that is not a message and on a bad padding byte,
// saying why.
//
// batch answers one request a line, every field in hexadecimal ("-" when
// empty), so that any bytes pass, and the window's values come back:
//   encrypt METHOD PASSWORD TEXT IV  ->  ok IV KEY MESSAGE      (the IV forced)
//   decrypt METHOD PASSWORD MESSAGE  ->  ok KEY valid|invalid TEXT
// or "failed" when the engine gives a failure instead (a refused text).
#include <cstdio>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/message_cipher.h"
#include "support/fixed_random_source.h"
#include "support/hex.h"

namespace {

bool ParseMethod(std::string_view name, vantrel::KeyDerivationMethod& method) {
    if (name == "Simple") method = vantrel::KeyDerivationMethod::Simple;
    else if (name == "PBKDF1") method = vantrel::KeyDerivationMethod::PBKDF1;
    else if (name == "PBKDF2") method = vantrel::KeyDerivationMethod::PBKDF2;
    else return false;
    return true;
}

std::string FieldToBytes(const std::string& field) {
    if (field == "-") return {};
    const std::vector<std::uint8_t> bytes = vantrel::testing::FromHex(field);
    return std::string(bytes.begin(), bytes.end());
}

std::string BytesToField(std::string_view bytes) {
    return bytes.empty() ? "-" : vantrel::testing::ToHex(vantrel::testing::AsBytes(bytes));
}

std::string AnswerRequest(const std::string& line) {
    std::istringstream fields(line);
    std::string command, methodName, password, input, iv;
    fields >> command >> methodName >> password >> input >> iv;
    vantrel::KeyDerivationMethod method{};
    if (!ParseMethod(methodName, method)) return "bad request";
    if (command == "encrypt") {
        const std::vector<std::uint8_t> ivBytes = vantrel::testing::FromHex(iv);
        vantrel::EncryptResult sealed;
        {
            vantrel::testing::FixedRandomSource fixed(ivBytes);
            sealed = vantrel::EncryptMessage(FieldToBytes(input), FieldToBytes(password), method);
        }
        if (sealed.failure) return "failed";
        return "ok " + sealed.ivHex + " " + std::string(std::string_view(sealed.keyHex)) + " " + BytesToField(sealed.messageBase64);
    }
    if (command == "decrypt") {
        const vantrel::DecryptResult opened =
            vantrel::DecryptMessage(FieldToBytes(input), FieldToBytes(password), method);
        if (opened.failure) return "failed";
        return "ok " + std::string(std::string_view(opened.keyHex)) + (opened.padByteValid ? " valid " : " invalid ") +
               BytesToField(opened.plaintext);
    }
    return "bad request";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "batch") {
        for (std::string line; std::getline(std::cin, line);) std::cout << AnswerRequest(line) << '\n';
        return 0;
    }
    vantrel::KeyDerivationMethod method{};
    const std::string_view command = argc == 4 ? argv[1] : "";
    if ((command != "encrypt" && command != "decrypt") || !ParseMethod(argv[2], method)) {
        std::fputs("usage: vantrel_message_tool encrypt|decrypt Simple|PBKDF1|PBKDF2 PASSWORD\n"
                   "       vantrel_message_tool batch\n",
                   stderr);
        return 2;
    }
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    if (command == "encrypt") {
        const vantrel::EncryptResult sealed = vantrel::EncryptMessage(input, argv[3], method);
        if (sealed.failure) {
            std::cerr << "encryption failed\n";
            return 1;
        }
        std::cout << sealed.messageBase64 << '\n';
        return 0;
    }
    const vantrel::DecryptResult opened = vantrel::DecryptMessage(input, argv[3], method);
    if (opened.failure) {
        std::cerr << "not an encrypted message, or decryption failed\n";
        return 1;
    }
    std::cout << opened.plaintext;
    if (!opened.padByteValid) {
        std::cerr << "Invalid padding byte\n";
        return 1;
    }
    return 0;
}
