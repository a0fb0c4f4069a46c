#!/usr/bin/python3
"""Writes the call tables of the public-interface sweeps of the core, orbit and
data-handling libraries (tests/public_sweep_calls.inc of each module).

Every prototype of the module's public headers becomes one wrapper that calls
the function with valid arguments (each pointer argument its own storage, the
ids from the test's SweepIds) except that argument number `null_arg` is passed
as NULL, and that a double input element named by a poke is replaced by a
non-finite value. The tables list the pointer arguments (NULL sweep), the
arguments that may be NULL and the numeric inputs of the geometry functions
(non-finite sweep).

Run from the repository root after a public header changes (clang-format
must be on the path):
    /usr/bin/python3 core/tests/gen_public_sweep.py
The output is stored; the build never runs this script.
"""
import glob
import re
import subprocess

MODULES = {
    "core": ["core/include/*.h"],
    "orbit": ["orbit/include/*.h"],
    "data_handling": ["data_handling/include/*.h"],
}

# Functions not swept: none of their arguments is a pointer that they read.
SKIP = {"kl_verbose", "kl_silent", "kd_verbose", "kd_silent", "ko_verbose", "ko_silent",
        "kd_check_version_compatibility"}

# Arguments that a caller may pass as NULL (optional outputs, inputs not read
# in the mode used, or "none" accepted by the function's documentation).
OPTIONAL = {
    "kl_free_array": ["pointer_address"],
    "kd_free_array": ["pointer_address"],
    "kl_time_free_id_data": ["data"],
    "kd_free_att": ["att"], "kd_free_bulletin": ["bulletin"], "KD_Free_input_data": ["item"],
    "kd_free_orbit_file_diagnostics": ["report"], "kd_free_doris": ["data"],
    "kd_free_doris_control": ["control"], "kd_free_oem": ["oem"],
    "kd_free_orbit_file": ["data"], "kd_free_osf": ["osf"], "kd_free_sp3": ["sp3"],
    "kd_free_tle": ["tle"],
    "kl_cart_to_geod": ["lon_rate", "lat_rate", "alt_rate"],
    "kl_cart_to_geod_run": ["lon_rate", "lat_rate", "alt_rate"],
    "kl_geod_to_cart": ["vel"], "kl_geod_to_cart_run": ["vel"],
    "kl_change_cart_cs": ["model_id"],
    "kl_time_ref_init": ["orbit", "sec_anx", "orbit_duration"],
    "kl_time_ref_init_file": ["time0", "time1", "orbit0", "orbit1"],
    "kl_time_get_leap_second_info": ["time_id"],
    "kl_model_init": ["models"],
    "KL_Default_sat_init": ["file_name"],
    "kl_change_cart_cs_run": ["vel_out", "acc_out"],
    "ko_orbit_init_file": ["time0", "time1", "orbit0", "orbit1"],
    "ko_osv_compute": ["mode"], "ko_osv_compute_run": ["mode"],
    "ko_propag_config": ["config"],
    "kd_read_tle": ["filter"],
    "kd_orbit_file_diagnostics": ["item"],
    "kd_read_doris_control_file": ["err"],
}
OPTIONAL["kl_change_cart_cs"] = ["vel_out", "acc_out"]
# Every function: a NULL model handle reads as one that holds no model id, and
# without an error vector a call reports through its status alone.
ALWAYS_OPTIONAL = {"model_id", "ierr"}

# Functions that return a value, not a status: only "no crash" is checked.
NO_STATUS = {"kl_model_init_status", "kl_time_ref_init_status", "kl_time_ref_get_mode",
             "kl_time_ref_get_sat_id", "kl_run_init_status", "ko_orbit_init_status",
             "ko_orbit_get_sat_id", "ko_orbit_get_mode", "ko_orbit_get_propag_model",
             "ko_orbit_get_interpol_model"}

# Values of numeric inputs by argument name: a C++ initialiser list.
VALUES = {
    "time_ref": "1", "in_ref": "1", "out_ref": "1", "sat_id": "200", "planet": "4",
    "cs_in": "1", "cs_out": "11", "frame": "1", "angle_type": "0", "deriv": "2",
    "n": "1", "func_id": "0", "n_files": "1", "time_model": "-1", "init_mode": "0",
    "time_init_mode": "0", "orbit0": "1", "orbit1": "2", "abs_orbit": "1500", "rel_orbit": "1",
    "cycle": "1", "phase": "1", "seconds": "10", "microseconds": "0", "extra_choice": "1",
    "item": "0", "option": "0", "ascii_format": "11", "format": "0",
    "time": "6210.0", "time0": "6209.0", "time1": "6211.0", "time1_d": "6211.0",
    "time2": "6209.5", "duration": "0.25", "processing_in": "6210.0",
    "val_start": "6200.0", "val_stop": "6220.0", "val_time0": "6200.0", "val_time1": "6220.0",
    "times": "6210.0, 6209.99957175926, 6209.99957175926, 6209.99978009259",
    "pos": "7.0e6, 1.0e5, 2.0e5", "pos_in": "7.0e6, 1.0e5, 2.0e5",
    "vel": "100.0, 1.0e3, 7.4e3", "vel_in": "100.0, 1.0e3, 7.4e3",
    "acc": "-8.0, -0.1, -0.2", "acc_in": "-8.0, -0.1, -0.2",
    "kepl": "7.0e6, 0.001, 98.0, 10.0, 20.0, 30.0",
    "lon": "10.0", "lat": "20.0", "alt": "100.0", "lon1": "10.0", "lat1": "20.0",
    "lon2": "30.0", "lat2": "-10.0", "longitude": "10.0", "latitude": "0.0",
    "altitude": "35786.0e3", "lon_rate": "1.0e-3", "lat_rate": "1.0e-3", "alt_rate": "1.0",
    "ra": "1.0", "dec": "0.5", "ra_rate": "1.0e-6", "dec_rate": "1.0e-6", "rv": "0.0",
    "range_rate": "1.0", "parallax": "1.0e-6", "transport_in": "6210, 0, 0, 0",
    "interp_flag": "0", "window_mode": "0", "full_flag": "1", "start": "-18262.0",
    "stop": "36524.0", "step": "60.0", "code_length": "7", "num_osv": "1", "num_anx": "1",
    "num_osf": "1",
}

# Per-function values that differ from the defaults above.
FUNC_VALUES = {
    "kl_change_cart_cs": {"mode": "3"}, "kl_change_cart_cs_run": {"mode": "3"},
    "kl_cart_to_geod": {"mode": "5"}, "kl_cart_to_geod_run": {"mode": "5"},
    "kl_geod_to_cart": {"mode": "2"}, "kl_geod_to_cart_run": {"mode": "2"},
    "kl_kepl_to_cart": {"mode": "0"}, "kl_kepl_to_cart_run": {"mode": "0"},
    "kl_cart_to_kepl": {"mode": "0"}, "kl_cart_to_kepl_run": {"mode": "0"},
    "kl_cart_to_radec": {"mode": "2"}, "kl_cart_to_radec_run": {"mode": "2"},
    "kl_radec_to_cart": {"mode": "2"}, "kl_radec_to_cart_run": {"mode": "2"},
    "kl_model_init": {"mode": "0", "models": "0"},
    "ko_osv_compute": {"mode": "0"}, "ko_osv_compute_run": {"mode": "0"},
    "kl_time_ref_init_file": {"time_model": "2"},
    "kl_time_processing_to_processing": {"out_ref": "0"},
    "kl_time_processing_to_processing_run": {"out_ref": "0"},
    "kl_time_cuc_to_processing": {"time_ref": "0"}, "kl_time_processing_to_cuc": {"time_ref": "0"},
    "kl_time_obt_to_time": {"format": "1"}, "kl_time_time_to_obt": {"format": "1"},
    "kl_time_obt_to_time_run": {"format": "1"}, "kl_time_time_to_obt_run": {"format": "1"},
}

# Texts by function and argument: a C++ expression of std::string.
TEXTS = {
    ("kl_time_ref_init_file", "files"): 'sweep_data("bulletinb.270")',
    ("KL_Default_sat_init", "file_name"): 'sweep_data("sat_config.xml")',
    ("ko_orbit_init_file", "input_orbit_files"): 'sweep_data("osf_sun_sync.xml")',
    ("kd_read_att", "file_name"): 'sweep_data("attitude.xml")',
    ("kd_read_bulletin_2", "file_name"): 'sweep_data("bulletinb.270")',
    ("kd_read_bulletin", "file_name"): 'sweep_data("bulletinb.270")',
    ("kd_orbit_file_diagnostics", "file_name"): 'sweep_data("orbit_file_small.xml")',
    ("kd_read_doris", "file"): 'sweep_data("doris_header.txt")',
    ("kd_read_doris_header", "file_name"): 'sweep_data("doris_header.txt")',
    ("kd_read_doris_control_file", "file_name"): 'sweep_data("doris_control.xml")',
    ("kd_read_fhr", "file_name"): 'sweep_data("orbit_file_small.xml")',
    ("kd_read_oem", "file_name"): 'sweep_data("OEMExample1.txt")',
    ("kd_read_orbit_file", "file"): 'sweep_data("orbit_file_small.xml")',
    ("kd_read_osf", "file_name"): 'sweep_data("osf_changes.xml")',
    ("kd_read_sp3", "file_name"): 'sweep_data("example-c-1.sp3")',
    ("kd_read_tle", "file_name"): 'sweep_data("spot-5.tle")',
    ("kd_read_tle", "filter"): '""',
    ("kd_xslt_add", "file_name"): 'sweep_temp_copy("orbit_file_small.xml")',
    ("kl_time_ascii_to_ascii", "ascii_in"): '"2017-01-01_00:00:00"',
    ("kl_time_ascii_to_transport", "ascii_in"): '"2017-01-01_00:00:00"',
    ("kl_time_ascii_to_processing", "ascii_in"): '"2017-01-01_00:00:00"',
    ("kl_time_ascii_to_ascii_run", "ascii_in"): '"2017-01-01_00:00:00"',
    ("kl_time_ascii_to_transport_run", "ascii_in"): '"2017-01-01_00:00:00"',
    ("kl_time_ascii_to_processing_run", "ascii_in"): '"2017-01-01_00:00:00"',
}

# Handles that a function fills: a fresh one, not the test's initialised id.
FRESH_HANDLES = {
    ("kl_time_ref_init_file", "time_id"), ("kl_time_id_init", "time_id"),
    ("kl_time_ref_init", "time_id"), ("kl_model_init", "model_id"),
    ("ko_orbit_cart_init", "orbit_id"), ("ko_orbit_cart_init_precise", "orbit_id"),
    ("ko_orbit_id_init", "orbit_id"),
    ("ko_orbit_init_file", "orbit_id"), ("kl_run_init", "run_id"),
}

# Baseline calls (nothing NULL) that are expected to fail: the sweep still
# checks that they do not crash, and their NULL calls are not required to fail.
BASELINE_MAY_FAIL = {
    "kl_time_id_init", "ko_orbit_id_init", "ko_orbit_cart_init_precise", "ko_orbit_id_change", "kl_time_obt_to_time",
    "kl_time_time_to_obt", "kl_time_obt_to_time_run", "kl_time_time_to_obt_run",
    "kl_time_cuc_to_processing", "kl_time_processing_to_cuc", "kl_time_set_id_data",
    "kd_attitude_file_decimate", "kd_orbit_file_decimate", "kd_read_att",
    "kd_read_doris", "kd_orbit_file_diagnostics", "ko_orbit_set_validity",
    "ko_orbit_set_osv_list", "ko_orbit_set_anx_list", "ko_orbit_set_osf_data",
    "ko_orbit_set_precise_config", "ko_orbit_set_geo_position", "ko_orbit_get_geo_position",
    "ko_orbit_get_osv_list", "ko_orbit_get_anx_list", "ko_orbit_get_osf_data",
    "ko_orbit_get_precise_config", "ko_orbit_get_interpol_data", "ko_orbit_info_configure",
    "kl_print_msg", "kd_print_msg", "ko_print_msg", "ko_orbit_abs_from_rel",
    "ko_orbit_abs_from_phase", "ko_orbit_rel_from_abs", "kd_xslt_add", "kl_model_close", "kl_time_ref_close",
}

# Numeric inputs of the geometry functions for the non-finite sweep: argument
# name and the number of elements read.
NONFINITE = {
    "kl_change_cart_cs": {"time": 1, "pos_in": 3, "vel_in": 3, "acc_in": 3},
    "kl_cart_to_geod": {"pos": 3, "vel": 3},
    "kl_geod_to_cart": {"lon": 1, "lat": 1, "alt": 1, "lon_rate": 1, "lat_rate": 1,
                        "alt_rate": 1},
    "kl_geod_distance": {"lon1": 1, "lat1": 1, "lon2": 1, "lat2": 1, "alt": 1},
    "kl_kepl_to_cart": {"kepl": 6},
    "kl_cart_to_kepl": {"pos": 3, "vel": 3},
    "kl_position_on_orbit": {"time": 1, "pos": 3, "vel": 3, "acc": 3},
    "kl_cart_to_radec": {"pos": 3, "vel": 3},
    "kl_radec_to_cart": {"ra": 1, "dec": 1, "ra_rate": 1, "dec_rate": 1, "range_rate": 1,
                         "parallax": 1},
    "kl_sun": {"time": 1}, "kl_moon": {"time": 1}, "kl_planet": {"time": 1},
    "kl_star_radec": {"time": 1, "ra": 1, "dec": 1, "ra_rate": 1, "dec_rate": 1, "rv": 1,
                      "parallax": 1},
}
for _f in list(NONFINITE):
    NONFINITE[_f + "_run"] = NONFINITE[_f]

# A run holds no orbit id (nothing fills its orbit slot): the orbit twins
# refuse every run.
BASELINE_MAY_FAIL |= {f + "_run" for f in (
    "ko_orbit_info", "ko_orbit_abs_from_rel", "ko_orbit_abs_from_phase", "ko_orbit_rel_from_abs",
    "ko_osv_compute", "ko_osv_compute_extra", "ko_time_to_orbit", "ko_orbit_to_time")}

HANDLES = {"kl_time_id": "time", "kl_model_id": "model", "ko_orbit_id": "orbit"}


def prototypes(path):
    s = open(path).read()
    s = re.sub(r"/\*.*?\*/", "", s, flags=re.S)
    s = re.sub(r"//[^\n]*", "", s)
    s = re.sub(r"#[^\n]*", "", s)
    for m in re.finditer(r"([A-Za-z_][\w\s\*]*?)\b([A-Za-z_]\w*)\s*\(([^;{}()]*)\)\s*;", s):
        ret = " ".join(m.group(1).split())
        if "typedef" in ret:
            continue
        args = " ".join(m.group(3).split())
        params = [] if args in ("", "void") else [a.strip() for a in args.split(",")]
        yield ret, m.group(2), params


def parse_param(p):
    m = re.match(r"(.*?)\b(\w+)\s*((?:\[[^\]]*\])*)$", p)
    base, name, dims = m.group(1).strip(), m.group(2), m.group(3)
    dims = re.findall(r"\[([^\]]*)\]", dims)
    return base, name, dims


def storage(func, k, base, name, dims):
    """Declaration of argument k's storage and the expression passed."""
    v = f"a{k}"
    core = base.replace("const", "").replace("*", "").strip()
    stars = base.count("*") + (1 if dims else 0)
    val = FUNC_VALUES.get(func, {}).get(name, VALUES.get(name, ""))
    if name == "in_fmt" and "_ascii_to_" in func:
        val = "11"
    if name == "out_fmt" and "_to_ascii" in func:
        val = "11"
    if name == "out_ref" and func.startswith("kl_time_"):
        val = "0"  # another reference than the input's: the time id is needed
    if stars == 0:  # by value
        val = val or "0"
        if core == "double":
            return [f"double {v} = {val};", f"sweep_poke({k}, &{v}, 1, p);"], v, False
        return [f"{core} {v} = {val};"], v, False
    if len(dims) == 2:  # char msg[][N], double tables[R][3]
        rows = dims[0] or "512"
        return [f"static {core} {v}[{rows}][{dims[1]}];"], v, True
    if core in HANDLES and stars == 1:
        if (func, name) in FRESH_HANDLES:
            return [f"{core} {v}{{nullptr}};"], f"&{v}", True
        return [f"{core} {v} = ids.{HANDLES[core]};"], f"&{v}", True
    if core == "long" and name == "run_id" and stars == 1:
        if (func, name) in FRESH_HANDLES:
            return [f"long {v}[64] = {{-1}};"], v, True
        return [f"long {v}[64] = {{ids.run}};"], v, True
    if core == "char" and stars == 2:
        text = TEXTS.get((func, name), '""')
        return [f"char {v}s[4096];", f"sweep_text({v}s, {text});",
                f"char *{v}[4] = {{{v}s, nullptr, nullptr, nullptr}};"], v, True
    if core == "char" and stars == 1:
        text = TEXTS.get((func, name), '""')
        return [f"char {v}[4096];", f"sweep_text({v}, {text});"], v, True
    if core == "void" and stars == 1:
        if name == "pointer_address":
            return [f"void *{v} = std::malloc(16);"], f"&{v}", True
        return [f"double {v}[64]{{}};"], v, True
    if stars == 2:  # T **: an output pointer
        return [f"{core} *{v} = nullptr;"], f"&{v}", True
    if core in ("long", "double", "int", "unsigned char"):
        decl = [f"{core} {v}[64] = {{{val}}};"]
        if core == "double":
            decl.append(f"sweep_poke({k}, {v}, 64, p);")
        return decl, v, True
    # A record: zero-initialised.
    return [f"{core} {v}{{}};"], f"&{v}", True


def generate(module, globs):
    funcs = []
    for g in globs:
        for path in sorted(glob.glob(g)):
            for ret, name, params in prototypes(path):
                if name not in SKIP:
                    funcs.append((ret, name, params))
    out = [f"// Generated by core/tests/gen_public_sweep.py from {module}'s public headers;",
           "// do not edit. One wrapper per public function and the sweep tables.", ""]
    table = []
    for ret, name, params in funcs:
        body, exprs, ptrs, doubles = [], [], [], []
        for k, prm in enumerate(params):
            base, pname, dims = parse_param(prm)
            decl, expr, is_ptr = storage(name, k, base, pname, dims)
            body += decl
            if is_ptr:
                ptrs.append((k, pname))
                exprs.append(f"sweep_arg({k}, p, {expr})")
            else:
                exprs.append(expr)
            doubles.append(pname)
        call = f"{name}({', '.join(exprs)})"
        status = ret == "long" and name not in NO_STATUS
        out.append(f"long sweep_{name}(SweepIds &ids, const SweepPoke &p) {{")
        if not any("ids." in d for d in body):
            out.append("    (void)ids;")
        if not params:
            out.append("    (void)p;")
        out += ["    " + d for d in body]
        if status:
            out.append(f"    return {call};")
        else:
            out.append(f"    (void){call};" if ret != "void" else f"    {call};")
            out.append("    return 0;")
        out.append("}")
        out.append("")
        opt = set(OPTIONAL.get(name, [])) | ALWAYS_OPTIONAL
        ptr_list = ", ".join(f"{{{k}, \"{n}\", {'true' if n in opt else 'false'}}}"
                             for k, n in ptrs)
        nf = NONFINITE.get(name, {})
        nf_list = ", ".join(f"{{{k}, \"{n}\", {nf[n]}}}"
                            for k, n in enumerate(p2 for p2 in doubles) if n in nf)
        table.append(f"    {{\"{name}\", sweep_{name}, {'true' if status else 'false'}, "
                     f"{'true' if name in BASELINE_MAY_FAIL else 'false'},\n"
                     f"     {{{ptr_list}}},\n     {{{nf_list}}}}},")
    out.append("const SweepCall kSweepCalls[] = {")
    out += table
    out.append("};")
    out.append("")
    path = f"{module}/tests/public_sweep_calls.inc"
    open(path, "w").write("\n".join(out))
    subprocess.run(["clang-format", "-i", "--style=file", path], check=True)


if __name__ == "__main__":
    for mod, globs in MODULES.items():
        generate(mod, globs)
