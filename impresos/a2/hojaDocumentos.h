#pragma once

#include <QString>

#include <array>

// The document sheet of form A2: 32 documents on five tabs. Document nn (1 to 32) has copies box
// and approval mark nn - 1 and the columns NDOCnn and VBDOCnn; eleven documents carry a name typed
// in a name box instead of a fixed title, stored in TXTDOCnn. The sheet order (tab by tab, row by
// row) is the order of the tabs' lists and of the load; the document numbers do not follow it.
namespace hojaDocumentos {

inline constexpr int NumDocumentos = 32;
inline constexpr int NumNombres = 11;
inline constexpr int NumPestanas = 5;

struct Documento
{
    int numero; // nn
    int pestana; // 0 to 4
    int fila; // 1 to 10 on its tab
    const char* titulo; // the fixed name, or nullptr for a typed one
    int cajaNombre; // index of its name box, or -1
    int etiqueta; // index of the label showing the fixed name, or -1
};

// In sheet order.
extern const std::array<Documento, NumDocumentos> documentos;

// Tab captions, left to right.
extern const std::array<const char*, NumPestanas> pestanas;

// The document whose name box is caja (0 to 10): 4, 12, 18, 19, 22, 23, 25, 26, 27, 28, 30.
int documentoDeNombre(int caja);

// "NDOC07", "VBDOC07", "TXTDOC07".
QString columnaEjemplares(int numero);
QString columnaVB(int numero);
QString columnaNombre(int numero);

} // namespace hojaDocumentos
