// States per second of satellite.js's WebAssembly BulkPropagator (single
// thread, SGP4 states only) on the element sets of a TLE file at a grid of
// dates; run by the tle_sgp4 benchmark, which installs satellite.js beside it.
// Usage: node tle_sgp4_satjs.mjs <module dir> <tle file> <first day> <step day> <count> <repeats>
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const [moduleDir, tleFile, firstDay, stepDay, count, repeats] = process.argv.slice(2);
const require = createRequire(path.join(moduleDir, 'package.json'));
const sat = await import(pathToFileURL(require.resolve('satellite.js')).href);

const lines = readFileSync(tleFile, 'utf8').split('\n').filter((l) => l.startsWith('1 ') || l.startsWith('2 '));
const satrecs = [];
for (let k = 0; k + 1 < lines.length; k += 2) satrecs.push(sat.twoline2satrec(lines[k], lines[k + 1]));

const origin = Date.UTC(2000, 0, 1);
const dates = [];
for (let k = 0; k < Number(count); k++)
    dates.push(new Date(origin + Math.round((Number(firstDay) + k * Number(stepDay)) * 86400000)));

const runtime = await sat.createSingleThreadRuntime();
const propagator = new sat.BulkPropagator({
    runtime,
    calculators: [new sat.EciBaseCalculator()],
    satRecsCount: satrecs.length,
    datesCount: dates.length,
});
propagator.setSatRecs(satrecs);
propagator.setDates(dates);
propagator.run(); // warm-up: compilation of the module's hot paths

let best = Infinity;
for (let r = 0; r < Number(repeats); r++) {
    const t0 = process.hrtime.bigint();
    propagator.run();
    const t1 = process.hrtime.bigint();
    best = Math.min(best, Number(t1 - t0) / 1e9);
}
const out = propagator.getRawOutput().eci;
let errors = 0;
for (const e of out.error) if (e !== 0) errors++;
console.log(`states ${satrecs.length * dates.length} seconds ${best} errors ${errors} ` +
            `first ${out.position[0]} ${out.position[1]} ${out.position[2]}`);
propagator.dispose();
