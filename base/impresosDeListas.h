#pragma once

#include "base/tipoImpreso.h"
#include "base/tipoLista.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class Sesion;

// The impresos behind the maintenance lists: the window a list of stored impresos opens and the
// blank impreso its tool bar prints. The impreso frame registers them in the session's registry
// (Registros) at start-up; the lists ask there and never know the impresos' catalogue. Until one
// registers, no list has an impreso.
namespace impresosDeListas {

// The impreso window of a list and its two captions.
struct VentanaImpreso
{
    QString nombre;
    QString tituloAlta;
    QString tituloModificar;
    // A window with several prints learns from its list which one it prints.
    bool recibeTipoImpreso = false;
};

// Prints one blank impreso of the program's session over the window desde.
using ImpresionEnBlanco = std::function<void(Sesion& sesion, QWidget* desde)>;

struct Registro
{
    // The impreso window of a list type and sub-type; nullopt for a list of no impreso.
    std::function<std::optional<VentanaImpreso>(TipoLista, TipoImpreso)> ventana;
    // The blank-impreso code of a list type and sub-type; nullopt when the list prints none.
    std::function<std::optional<qint16>(TipoLista, TipoImpreso)> codigoEnBlanco;
    // What prints the code's blank impreso; empty when the program cannot print it.
    std::function<ImpresionEnBlanco(qint16 codigo)> impresionEnBlanco;
};

} // namespace impresosDeListas

// The impresos of the lists as the impreso frame registered them for one session.
class ImpresosDeListas
{
public:
    // Replaces what was registered.
    void registrar(impresosDeListas::Registro registro);

    std::optional<impresosDeListas::VentanaImpreso> ventana(TipoLista tipoLista, TipoImpreso tipoImpreso) const;
    std::optional<qint16> codigoEnBlanco(TipoLista tipoLista, TipoImpreso tipoImpreso) const;
    impresosDeListas::ImpresionEnBlanco impresionEnBlanco(qint16 codigo) const;

private:
    impresosDeListas::Registro m_registro;
};
