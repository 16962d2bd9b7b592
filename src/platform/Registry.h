#pragma once
// A per-user, file-backed key and value store: keys under the
// three roots the program uses, with the same key paths ("Software\Maker\...",
// backslash-separated, compared without regard to case), holding text
// (REG_SZ) and 32-bit number (REG_DWORD) values.  Every operation reads the
// file and every change writes it back at once, so any number of stores on
// the same file agree.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class Registry {
public:
    enum RootKey { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
    // Value types; other type codes write nothing.
    static constexpr int REG_SZ = 1;
    static constexpr int REG_DWORD = 4;
    static constexpr long ERROR_SUCCESS = 0;
    static constexpr long ERROR_FILE_NOT_FOUND = 2;
    static constexpr long ERROR_WRITE_FAULT = 29;

    struct Value {
        int Type = REG_SZ;
        QString Text;      // REG_SZ
        qint32 Number = 0; // REG_DWORD
    };

    // The store of the user's registry file, or of the given file (tests).
    Registry();
    explicit Registry(const QString& file);
    static QString DefaultFile();
    QString File() const { return file_; }

    bool KeyExists(RootKey root, const QString& keyPath) const;
    // Creates the key and every missing parent; true when the key exists afterwards.
    bool CreateKey(RootKey root, const QString& keyPath);
    // Writes a value into an existing key (empty name: the key's default value).
    long SetString(RootKey root, const QString& keyPath, const QString& name, const QString& text);
    long SetDWord(RootKey root, const QString& keyPath, const QString& name, qint32 number);
    std::optional<Value> GetValue(RootKey root, const QString& keyPath, const QString& name) const;
    QStringList SubKeys(RootKey root, const QString& keyPath) const;
    // Removes the key, its sub-keys and their values.
    long DeleteKey(RootKey root, const QString& keyPath);

private:
    long setValue(RootKey root, const QString& keyPath, const QString& name, const Value& v);
    QString file_;
};
