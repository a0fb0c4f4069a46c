/*
 * The satellite relative frame (reference frame turned by the attitude law)
 * and the actual attitude frame (relative frame turned by given angles), with
 * the total angles of the actual frame against the reference frame. Callees
 * report into structures of their own; their failures are told under these
 * functions' IDs.
 */
#include "kl_satframes.h"
#include "satframes/satframes_ids.h"

#include "kl_frames.h"

using namespace kelvo::kl;

using kelvo::RotRecord;

extern "C" int KL_Sr_Cs_Aocs(int order, const kl_cs_flat_state *state, const double law[3],
                             kl_cs_rot_record *out, kl_att_angles *law_angles, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(sr_cs_aocs::kId, err, nullptr, 0, &ctx);
    out->order = 0;
    out->from_frame = TRUE_DATE;
    out->to_frame = SAT_REL_REF;
    kelvo::CsState st;
    KL_Flat_to_cs_state(state, st.get());
    RotRecord ref;
    kl_err_struct own{};
    if (KL_Sr_Cs(order, st.get(), &ref.rec, &own) < 0 ||
        KL_AOCS_kelvo(order, law, state, law_angles, &own) < 0)
        return KL_Store_function_error(&ctx, sr_cs_aocs::kNoFrame, nullptr);
    KL_Apply_att_angles(order, &ref.rec, law_angles, out);
    return 0;
}

extern "C" int kl_srar_cs(int order, const kl_cs_flat_state *state, const double law[3],
                          const kl_att_angles *att, kl_cs_rot_record *out, kl_att_angles *total,
                          kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(srar_cs::kId, err, nullptr, 0, &ctx);
    out->from_frame = TRUE_DATE;
    out->to_frame = 11; /* the satellite actual attitude frame of rotation records */
    RotRecord rel;
    kl_att_angles law_angles{};
    kl_err_struct own{};
    if (KL_Sr_Cs_Aocs(order, state, law, &rel.rec, &law_angles, &own) < 0)
        return KL_Store_function_error(&ctx, srar_cs::kNoFrame, nullptr);
    KL_Apply_att_angles(order, &rel.rec, att, out);
    kelvo::CsState st;
    KL_Flat_to_cs_state(state, st.get());
    RotRecord ref;
    if (KL_Sr_Cs(order, st.get(), &ref.rec, &own) < 0)
        return KL_Store_function_error(&ctx, srar_cs::kNoFrame, nullptr);
    if (KL_CS_Rotation(order, &ref.rec, out, total, &own) < 0)
        return KL_Store_function_error(&ctx, srar_cs::kAmbiguousAngles, nullptr);
    return 0;
}
