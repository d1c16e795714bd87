#pragma once

// What the document windows ask of the application they run in.

class CDocumentUi;
class QString;
struct CSettings;

class IEditorHost {
public:
    virtual ~IEditorHost() = default;

    // The settings in force.
    virtual const CSettings& GetSettings() const = 0;
    // Whether this system can hand stocks to an outside editor.
    virtual bool IsStockEditUnavailable() const = 0;
    // Opens an X cursor file dropped on a document window as a new
    // document, as File > Open does.
    virtual CDocumentUi* ImportXCursorFile(const QString& strPath) = 0;

    // The running application, or null when it is not such a host.
    static IEditorHost* Get();
};

// The settings in force: the host's, or the defaults without one.
const CSettings& CurrentSettings();
