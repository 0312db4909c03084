"""Runs one service of the NetworkManager model (networkmanager.py) on a
private system bus: "nm" (NetworkManager), "settings" (the system settings
service) or "hal" (HAL), from a model file, recording every call.

    fake_networkmanager.py --address ADDR --service nm --model model.json \
        --calls calls.txt [--state settings-state.json]
"""

import argparse
import json

import fakeservice
import networkmanager as nm


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--address', required=True)
    parser.add_argument('--service', required=True, choices=['nm', 'settings', 'hal'])
    parser.add_argument('--model', default='')
    parser.add_argument('--calls', default='')
    parser.add_argument('--state', default='', help='where the settings service keeps its connections')
    args = parser.parse_args()

    model = {}
    if args.model:
        with open(args.model, encoding='utf-8') as f:
            model = json.load(f)
    calls = fakeservice.Recorder(args.calls)
    bus = fakeservice.connect(args.address)
    keep = []
    if args.service == 'nm':
        keep.append(nm.NetworkManager(bus, calls, model))
        keep.append(fakeservice.own(bus, nm.NM_NAME))
    elif args.service == 'settings':
        keep.append(nm.SettingsService(bus, calls, args.state))
        keep.append(fakeservice.own(bus, nm.SETTINGS_NAME))
    else:
        keep.extend(nm.hal_devices(bus, calls, model))
        keep.append(fakeservice.own(bus, nm.HAL_NAME))
    fakeservice.run()


if __name__ == '__main__':
    main()
