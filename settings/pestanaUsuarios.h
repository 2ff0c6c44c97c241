#pragma once

#include "base/origenSeleccion.h"
#include "base/receptorSeleccion.h"
#include "base/tipoLista.h"
#include "base/valoresGuardados.h"
#include "settings/camposConfiguracion.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QLineEdit;
class Sesion;
class QToolButton;

// Tab "Usuarios" of the settings window: the practice's four architects and its company, chosen in
// the pick list, and the practice's contact data, which follow the company or, while none is named,
// architect 1. The boxes are filled by the pickers only, except the NIF. The people's codes live in
// the tab, shown in no box, and reach the settings through escribirCodigos.
class PestanaUsuarios : public QWidget
{
    Q_OBJECT

public:
    // configuracion: the settings record the window binds to the tab's boxes, which the tab's checks
    // read; it must outlive the tab.
    // sesion: the program's session, whose database the chosen people are read from.
    PestanaUsuarios(Sesion& sesion, const Configuracion& configuracion, QWidget* parent = nullptr);
    ~PestanaUsuarios() override;

    // The boxes of the settings row this tab shows, but for the codes.
    CamposConfiguracion campos() const;
    // The settings columns kept as codes: the four architects' and the company's.
    static constexpr std::size_t NumeroCodigos = 5;
    // Takes the codes of the settings as loaded.
    void tomarCodigos(const Configuracion& configuracion);
    // Writes the codes into the settings to store; a code still holding the stored text its column
    // could not read goes back as that text.
    void escribirCodigos(Configuracion& configuracion) const;
    // An architect named twice is refused with a message; false then.
    bool validar();

signals:
    // The NIF box was entered (true) or left (false): the window shows its hint meanwhile.
    void pistaNIF(bool visible);

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

public:
    // Whom a picker, a clear button or a code of the tab stands for: one of the practice's four
    // architects, in order, or its company. Its value is the slot of the tab's per-person arrays.
    enum class Puesto : std::uint8_t { Arquitecto1, Arquitecto2, Arquitecto3, Arquitecto4, Sociedad };
    // The code the tab keeps for that person, as the save writes it: the number, the stored text
    // its column could not read (until the person is chosen or cleared), or empty for none.
    QString textoCodigo(Puesto puesto) const { return textoCodigo(slot(puesto)); }

private:
    static constexpr std::array<Puesto, NumeroCodigos> Puestos {
        Puesto::Arquitecto1, Puesto::Arquitecto2, Puesto::Arquitecto3, Puesto::Arquitecto4, Puesto::Sociedad,
    };
    static constexpr std::size_t slot(Puesto puesto) { return std::size_t(puesto); }

    void construir();
    QWidget* construirArquitectos();
    QWidget* construirSociedad();
    QWidget* construirContacto();

    void img_Buscar_Click(Puesto puesto);
    void img_Borrar_Click(Puesto puesto);
    void cerrarBuscarSeleccionar();
    void abrirBuscarSeleccionar(TipoLista tipoLista, Puesto puesto, OrigenSeleccion origen);
    void vaciarContacto();
    void crearReceptores();
    // An architect chosen for one of the four architects, or the company, in the pick list or just
    // created for this window: code, name and number, and the contact data of the company, or of
    // architect 1 while no company is named.
    void arquitectoElegido(Puesto puesto, const seleccion::Persona& arquitecto);
    void sociedadElegida(const seleccion::Persona& sociedad);
    void mostrarContacto(qint32 codigo);
    void txt_NIF_LostFocus();

    // A code of the practice (in the slots of Puesto): its value and, until it is chosen or cleared,
    // the stored value its column could not read.
    struct CodigoGuardado
    {
        std::optional<qint32> valor;
        std::optional<ValorGuardado> guardado;
    };
    void establecerCodigo(std::size_t slot, std::optional<qint32> valor);
    // The code as the checks compare it: the number, the stored text kept, or empty.
    QString textoCodigo(std::size_t slot) const;

    // Boxes in the groups the procedures walk through.
    std::array<QLineEdit*, 4> cajasArquitecto() const;
    std::array<QLineEdit*, 4> cajasColegiado() const;
    std::array<QLineEdit*, 9> cajasContacto() const;

    QLineEdit* txt_Arquitecto_1 = nullptr;
    QLineEdit* txt_Arquitecto_2 = nullptr;
    QLineEdit* txt_Arquitecto_3 = nullptr;
    QLineEdit* txt_Arquitecto_4 = nullptr;
    QLineEdit* txt_NumColegiado_1 = nullptr;
    QLineEdit* txt_NumColegiado_2 = nullptr;
    QLineEdit* txt_NumColegiado_3 = nullptr;
    QLineEdit* txt_NumColegiado_4 = nullptr;
    QLineEdit* txt_Sociedad = nullptr;
    QLineEdit* txt_NumRegistro = nullptr;
    QLineEdit* txt_Domicilio = nullptr;
    QLineEdit* txt_NIF = nullptr;
    QLineEdit* txt_CodigoPostal = nullptr;
    QLineEdit* txt_Municipio = nullptr;
    QLineEdit* txt_Provincia = nullptr;
    QLineEdit* txt_Telefono = nullptr;
    QLineEdit* txt_Fax = nullptr;
    QLineEdit* txt_Movil = nullptr;
    QLineEdit* txt_CorreoElectronico = nullptr;
    std::array<QToolButton*, 5> img_Buscar {};
    std::array<QToolButton*, 5> img_Borrar {};
    QToolButton* img_Validar = nullptr;

    // The architects' four slots, then the company.
    std::array<seleccion::Receptor, 5> m_receptores;
    std::array<CodigoGuardado, NumeroCodigos> m_codigos;
    Sesion& m_sesion;
    const Configuracion& m_configuracion;
};
