#pragma once

#include "impresos/common/informeImpreso.h"

class GestorVentanas;

// Who opens the end-of-works certificate's variant chooser: the certificate window once it has
// stored a certificate, or the maintenance list for a blank certificate, whose print table the
// chooser empties again before printing.
enum class OrigenSelectorCertificado { Certificado, ListaEnBlanco };

// The variant chooser as its openers see it. It is opened by name (its folder sits above the
// maintenance list's blank impresos), so an opener reaches it through this interface and never
// through its properties or controls.
class SelectorCertificado
{
public:
    virtual ~SelectorCertificado() = default;

    // Told by every opener, each time it opens the chooser or shows it again.
    virtual void abiertoDesde(OrigenSelectorCertificado origen) = 0;
    // For a new certificate: a print from the chooser reopens the certificates' list. Kept while
    // the chooser stays open, whoever shows it again.
    virtual void reabrirListaAlImprimir() = 0;
    // What tells the certificate to print from the others (its project, its date): the name its
    // PDF export and print to a file propose (informeImpreso::nombreDocumento). Told after
    // abiertoDesde, which forgets the one before; a blank certificate has none.
    virtual void identificar(const informeImpreso::Identidad& identidad) = 0;
};

class Sesion;

namespace selectorCertificado {

// Whether the chooser is part of this program (the certificates registered it in sesion).
bool disponible(Sesion& sesion);
// Opens the chooser, or shows again the one already open with its option and its list flag;
// nullptr when it cannot be opened.
SelectorCertificado* abrir(GestorVentanas& gestor, OrigenSelectorCertificado origen);

} // namespace selectorCertificado
