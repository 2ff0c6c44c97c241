#include "impresos/fees/frmSeleccionarTipoPerceptor.h"

#include "impresos/common/dialogoTipo.h"
#include "lists/frmBuscarSeleccionar.h"

#include <QPointer>

#include <array>

using namespace Qt::StringLiterals;

namespace frmSeleccionarTipoPerceptor {

namespace {

struct Opcion
{
    const char16_t* titulo;
    const char16_t* tipoLista;
    const char16_t* tituloLista;
};

constexpr std::array<Opcion, 4> Opciones {{
    {u"Arquitecto", u"ARQUITECTOS", u"Buscar arquitecto"},
    {u"Arquitecto técnico", u"APAREJADORES", u"Buscar arquitecto técnico"},
    {u"Contratistas", u"CONTRATISTAS", u"Buscar constructor"},
    {u"Clientes", u"CLIENTES", u"Buscar cliente"},
}};

} // namespace

void mostrar(QWidget* certificado, const seleccion::Receptor& receptor)
{
    DialogoTipo::Definicion definicion {
        u"frmSeleccionarTipoPerceptor"_s, u"Seleccione el tipo de perceptor"_s, u"opt_Perceptor"_s, {}};
    for (const Opcion& opcion : Opciones)
        definicion.opciones.append(QString::fromUtf16(opcion.titulo));
    const QPointer<QWidget> destino = certificado;
    DialogoTipo::mostrar(certificado, definicion, [destino, receptor](int indice) {
        if (!destino)
            return;
        const Opcion& opcion = Opciones.at(std::size_t(indice));
        frmBuscarSeleccionar::abrir(destino,
                                    {QString::fromUtf16(opcion.tipoLista), u"SELECCIONAR_EN_IMPRESO_B4_PROPIO"_s,
                                     QString::fromUtf16(opcion.tituloLista), u"FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR"_s, 0,
                                     receptor});
    });
}

} // namespace frmSeleccionarTipoPerceptor
