// The search and clear pictures of the practice's four architects and its company.

#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "lists/datosSeleccion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "settings/datosConfiguracion.h"
#include "settings/frmConfiguracion.h"

#include <QLineEdit>

namespace {

// Fills and empties the boxes of the four architects and the company from the search window. A
// search picture opens that window with a receiver for its slot, and the chosen person comes back
// through the receiver to arquitectoElegido or sociedadElegida. The contact boxes are shared: they
// show the company's data when one is named and architect 1's otherwise, so choosing or clearing
// either of the two may rewrite them. The receivers must have been created by crearReceptores
// before the first search.
const QString Formulario = QStringLiteral("frmConfiguracion");
// Serves both as the number of architect slots, 0 to 3, and as the index of the company, which
// follows them. The receivers are laid out the same way, so m_receptores needs five places.
constexpr int IndiceSociedad = 4;

// The columns of OTROS that fill the contact boxes, in the order of cajasContacto().
const char* const ColumnasContacto[]
    = {"Dirección_Cli", "NIF", "cp", "Municipio_Cli", "Provincia_Cli", "Tfno_Cli", "Fax_Cli", "TelMovil", "Correo_Cli"};

} // namespace

// Picture indexes start at 0, but the search window is given slots from 1. Picture 2, for example,
// requires names in boxes 0 and 1, then asks for slot 3 with the origin
// FRMCONFIGURACION_ARQUITECTO_3.
void frmConfiguracion::img_Buscar_Click(int indice)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("img_Buscar_Click"), [this, indice] {
        cerrarBuscarSeleccionar();
        if (indice == IndiceSociedad) {
            abrirBuscarSeleccionar(QStringLiteral("ARQUITECTOS_SOCIEDAD"), 0,
                                   QStringLiteral("FRMCONFIGURACION_SOCIEDAD_PROFESIONAL"));
            return;
        }
        // The practice's architects are filled in order: slot n needs every slot before it.
        const auto nombres = cajasArquitecto();
        for (int anterior = 0; anterior < indice; ++anterior) {
            if (nombres[std::size_t(anterior)]->text().trimmed().isEmpty()) {
                procedimiento::aviso(
                    QStringLiteral(
                        "Antes de incluir este arquitecto, debe completar primero los arquitectos anteriores"),
                    this);
                return;
            }
        }
        abrirBuscarSeleccionar(QStringLiteral("ARQUITECTOS_SIMPLE"), indice + 1,
                               QStringLiteral("FRMCONFIGURACION_ARQUITECTO_%1").arg(indice + 1));
    });
}

void frmConfiguracion::cerrarBuscarSeleccionar()
{
    procedimiento::cerrarVentana(frmBuscarSeleccionar::abierta(this));
}

// Slot indice (1 to 4) of the architects, or 0 for the company.
void frmConfiguracion::abrirBuscarSeleccionar(const QString& tipoLista, int indice, const QString& origen)
{
    // Turns the slot back into a receiver index: 0 becomes 4, the company, and 1 to 4 become 0 to
    // 3.
    const std::size_t receptor = indice == 0 ? IndiceSociedad : std::size_t(indice - 1);
    frmBuscarSeleccionar::abrir(this,
                                {tipoLista, QStringLiteral("SELECCIONAR_EN_CONFIGURACION"),
                                 QStringLiteral("Buscar arquitecto"), origen, qint16(indice),
                                 m_receptores.at(receptor)});
}

void frmConfiguracion::crearReceptores()
{
    // Each receiver captures its own slot by value, since the loop variable is gone by the time a
    // person is chosen.
    for (int slot = 0; slot < IndiceSociedad; ++slot) {
        m_receptores.at(std::size_t(slot)) = seleccion::Receptor::con<seleccion::Persona>(
            this, [this, slot](const seleccion::Persona& arquitecto) { arquitectoElegido(slot, arquitecto); });
    }
    m_receptores.at(IndiceSociedad) = seleccion::Receptor::de(this, &frmConfiguracion::sociedadElegida);
}

void frmConfiguracion::arquitectoElegido(int indice, const seleccion::Persona& arquitecto)
{
    const auto slot = std::size_t(indice);
    cajasCodigo()[slot]->setText(QString::number(arquitecto.codigo()));
    cajasArquitecto()[slot]->setText(arquitecto.nombre);
    cajasColegiado()[slot]->setText(arquitecto.numero());
    // Architect 1 gives the practice its contact data only while no company is named.
    if (indice == 0 && txt_Sociedad->text().trimmed().isEmpty())
        mostrarContacto(arquitecto.codigo());
}

void frmConfiguracion::sociedadElegida(const seleccion::Persona& sociedad)
{
    txt_CodSoc->setText(QString::number(sociedad.codigo()));
    txt_Sociedad->setText(sociedad.nombre);
    txt_NumRegistro->setText(sociedad.numero());
    mostrarContacto(sociedad.codigo());
}

// Replaces the nine contact boxes with the stored data of one person, architect or company alike.
// When the data cannot be read the user is warned and the boxes keep what they showed.
void frmConfiguracion::mostrarContacto(qint32 codigo)
{
    const std::optional<datosSeleccion::Contacto> contacto = datosSeleccion::leerContactoArquitecto(codigo);
    if (!contacto) {
        procedimiento::aviso(QStringLiteral("No se han podido cargar los datos del arquitecto seleccionado"));
        return;
    }
    // The values follow the order of cajasContacto() and the loop runs over the boxes, so a box
    // added there needs its value here at the same position, and its column in ColumnasContacto.
    const QString valores[]
        = {contacto->domicilio, contacto->nif, contacto->codigoPostal, contacto->municipio, contacto->provincia,
           contacto->telefono,  contacto->fax, contacto->movil,        contacto->correo};
    const auto cajas = cajasContacto();
    for (std::size_t i = 0; i < cajas.size(); ++i)
        cajas[i]->setText(valores[i]);
}

// Clearing an architect does not move the later ones up. With three architects, clearing the
// second leaves a gap, and img_Buscar_Click then refuses slots 3 and 4 until it is filled.
void frmConfiguracion::img_Borrar_Click(int indice)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("img_Borrar_Click"), [this, indice] {
        const bool sinSociedad = txt_Sociedad->text().trimmed().isEmpty();
        if (indice < IndiceSociedad) {
            cajasArquitecto()[std::size_t(indice)]->clear();
            cajasColegiado()[std::size_t(indice)]->clear();
            cajasCodigo()[std::size_t(indice)]->clear();
            // Without a company the contact data are architect 1's.
            if (indice == 0 && sinSociedad)
                vaciarContacto();
            return;
        }
        txt_Sociedad->clear();
        txt_NumRegistro->clear();
        txt_CodSoc->clear();
        // Emptied before the search for architect 1, so the company's data are gone even if the
        // method returns early because the name or number is blank or no architect is found.
        vaciarContacto();
        // Without a company the contact data go back to architect 1's, found by collegiate number.
        if (txt_Arquitecto_1->text().trimmed().isEmpty() || txt_NumColegiado_1->text().trimmed().isEmpty())
            return;
        const std::optional<platform::db::Row> arquitecto
            = datosConfiguracion::leerArquitectoPorColegiado(txt_NumColegiado_1->text());
        if (!arquitecto)
            return;
        const auto cajas = cajasContacto();
        // The values are looked up by column name, and the names go through fromUtf8 because one
        // of them, Dirección_Cli, has an accent.
        for (std::size_t i = 0; i < cajas.size(); ++i)
            cajas[i]->setText(formatoNumeros::textoDeValor(arquitecto->value(QString::fromUtf8(ColumnasContacto[i]))));
    });
}

void frmConfiguracion::vaciarContacto()
{
    for (QLineEdit* caja : cajasContacto())
        caja->clear();
}
