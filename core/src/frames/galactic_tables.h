/* Galactic rotation matrices of the B1950 (FK4) and J2000 (FK5) systems (IAU
 * 1958 galactic pole and origin); each direction keeps its own table, the
 * transposes stored with ten decimals. */
#ifndef KL_FRAMES_GALACTIC_TABLES_H
#define KL_FRAMES_GALACTIC_TABLES_H

namespace kelvo::frames {

using Matrix3 = double[3][3];

/* BAR_MEAN_1950 -> GALACTIC. */
inline constexpr Matrix3 kG50 = {
    {-0.0669887394213205, -0.8727557658468047, -0.4835389145883265},
    {0.4927284660518054, -0.4503469579707323, 0.7445846333071441},
    {-0.8676008111029054, -0.1883746017128679, 0.460199784781133},
};

/* GALACTIC -> BAR_MEAN_1950. */
inline constexpr Matrix3 kG50T = {
    {-0.0669887394, 0.4927284661, -0.8676008112},
    {-0.8727557659, -0.450346958, -0.1883746017},
    {-0.4835389146, 0.7445846333, 0.4601997848},
};

/* BAR_MEAN_2000 -> GALACTIC. */
inline constexpr Matrix3 kG2000 = {
    {-0.0548777621356429, -0.8734369590755305, -0.4838350025659292},
    {0.494108321449081, -0.4448308609971992, 0.7469822432956722},
    {-0.8676666399177179, -0.198074187137543, 0.455983791895115},
};

/* GALACTIC -> BAR_MEAN_2000. */
inline constexpr Matrix3 kG2000T = {
    {-0.0548777621, 0.4941083214, -0.8676666398},
    {-0.8734369591, -0.444830861, -0.1980741871},
    {-0.4838350026, 0.7469822433, 0.4559837919},
};

} // namespace kelvo::frames

#endif
