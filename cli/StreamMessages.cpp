#include "cli/StreamMessages.h"

#include "cli/CommandLineOptions.h"

void StreamMessages::show(const Message& message) {
    std::string text = message.text;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    err_ << kCommandName << ": " << message.title << ": " << text << '\n';
}
