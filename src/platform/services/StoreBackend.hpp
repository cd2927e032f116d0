#pragma once

#include <string>

namespace engine {

// Where the settings text lives: a file on desktop, local storage in the browser.
class StoreBackend {
  public:
    enum class Read { Ok, Absent, Failed };

    virtual ~StoreBackend() = default;
    // Claims the store for this program before it is read; false, with error, when another
    // running program holds it (its saves would overwrite each other's).
    virtual bool claim(std::string& /*error*/) { return true; }
    // Fills text (Ok), reports that nothing is stored yet (Absent), or fills error (Failed).
    virtual Read read(std::string& text, std::string& error) = 0;
    // Replaces the stored text as one step: after a crash the old or the new text is there,
    // never a mix. On failure the old text is kept and error says why.
    virtual bool write(const std::string& text, std::string& error) = 0;
    // Moves unusable stored text aside under a name that no earlier one has; fills where
    // it went, or error.
    virtual bool setAside(std::string& where, std::string& error) = 0;
    // For messages: the file path or storage key.
    virtual std::string location() const = 0;
};

}  // namespace engine
