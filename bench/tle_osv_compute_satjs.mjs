// Seconds of satellite.js's propagate, gstime and eciToEcf over a grid of
// dates, each date on the last element set of a TLE file whose epoch lies
// before it (the first set before them all); run by the tle_osv_compute
// benchmark, which installs satellite.js beside it. One warm-up pass, then
// one timed pass.
// Usage: node tle_osv_compute_satjs.mjs <module dir> <tle file> <first day> <step day> <count>
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const [moduleDir, tleFile, firstDay, stepDay, count] = process.argv.slice(2);
const require = createRequire(path.join(moduleDir, 'package.json'));
const sat = await import(pathToFileURL(require.resolve('satellite.js')).href);

const lines = readFileSync(tleFile, 'utf8').split('\n').filter((l) => l.startsWith('1 ') || l.startsWith('2 '));
const satrecs = [];
for (let k = 0; k + 1 < lines.length; k += 2) satrecs.push(sat.twoline2satrec(lines[k], lines[k + 1]));

// Epochs in days since 2000-01-01 00:00 UTC (jdsatepoch is a Julian date).
const epochs = satrecs.map((s) => s.jdsatepoch + (s.jdsatepochF ?? 0) - 2451544.5);
const origin = Date.UTC(2000, 0, 1);
const dates = [];
const chosen = [];
let k = 0;
for (let i = 0; i < Number(count); i++) {
    const day = Number(firstDay) + i * Number(stepDay);
    while (k + 1 < satrecs.length && epochs[k + 1] < day) k++;
    dates.push(new Date(origin + Math.round(day * 86400000)));
    chosen.push(satrecs[k]);
}

function pass() {
    let sum = 0;
    let errors = 0;
    for (let i = 0; i < dates.length; i++) {
        const pv = sat.propagate(chosen[i], dates[i]);
        if (!pv || !pv.position) {
            errors++;
            continue;
        }
        const ecf = sat.eciToEcf(pv.position, sat.gstime(dates[i]));
        sum += ecf.x;
    }
    return [sum, errors];
}

pass(); // warm-up: compilation of the hot paths
const t0 = process.hrtime.bigint();
const [sum, errors] = pass();
const t1 = process.hrtime.bigint();
console.log(`states ${dates.length} seconds ${Number(t1 - t0) / 1e9} errors ${errors} sum ${sum}`);
