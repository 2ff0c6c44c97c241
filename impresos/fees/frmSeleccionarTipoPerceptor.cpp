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
    TipoLista tipoLista;
    const char16_t* tituloLista;
};

constexpr std::array<Opcion, 4> Opciones {{
    {u"Arquitecto", TipoLista::Arquitectos, u"Buscar arquitecto"},
    {u"Arquitecto técnico", TipoLista::Aparejadores, u"Buscar arquitecto técnico"},
    {u"Contratistas", TipoLista::Contratistas, u"Buscar constructor"},
    {u"Clientes", TipoLista::Clientes, u"Buscar cliente"},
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
                                    {opcion.tipoLista, QString::fromUtf16(opcion.tituloLista),
                                     OrigenSeleccion::ImpresoB4PropioPerceptor, 0, receptor});
    });
}

} // namespace frmSeleccionarTipoPerceptor
